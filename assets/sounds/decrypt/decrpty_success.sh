# Decrypt complete: a bright three-note rise with a tail, 1.4 s.
set -e
"$SOX" -n -r 44100 -c 1 -b 16 "$1" synth 0.18 square 660 : synth 0.18 square 880 : synth 1.0 square 1320 fade q 0.005 1.36 0.6 reverb 30 gain -n -8
