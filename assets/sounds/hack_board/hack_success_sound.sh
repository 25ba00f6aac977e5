# The hack won: three rising bright tones, 1 s.
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.2 square 660 : synth 0.2 square 880 : synth 0.6 square 1320 fade 0 0.6 0.4 gain -12 lowpass 6000 gain -n -8
