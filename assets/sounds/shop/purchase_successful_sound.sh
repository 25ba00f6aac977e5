# A purchase went through: two coins dropping on the counter, then a bright two-note confirm.
set -e
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$t/coins.wav" synth 0.09 pluck 2637 fade q 0.001 0.09 0.07 : \
    synth 0.12 pluck 3136 fade q 0.001 0.12 0.1
"$SOX" -n -r 44100 -c 1 -b 16 "$t/chime.wav" synth 0.1 sine 1318.5 fade q 0.004 0.1 0.04 : \
    synth 0.26 sine 1975.5 fade q 0.004 0.26 0.2
"$SOX" "$t/coins.wav" "$t/chime.wav" "$1" gain -4 reverb 25 50 35 gain -n -8
