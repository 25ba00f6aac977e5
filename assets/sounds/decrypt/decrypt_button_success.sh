# A caught packet: two quick rising square blips, 0.12 s.
set -e
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.06 square 1320 : synth 0.06 square 1760 fade q 0.002 0.12 0.02 gain -n -10
