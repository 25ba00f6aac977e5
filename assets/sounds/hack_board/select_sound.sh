# Selecting a virus: two quick rising blips, 0.12 s.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.05 square 880 : synth 0.07 square 1320 fade 0 0.07 0.04 gain -n -10
