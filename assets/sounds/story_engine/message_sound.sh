# A contact's message pops up: a low two-note alert, like a chat client from a few years back.
set -e
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$t/a.wav" synth 0.12 triangle 659 fade q 0.005 0.12 0.04
"$SOX" -n -r 44100 -c 1 -b 16 "$t/b.wav" synth 0.25 triangle 880 fade q 0.005 0.25 0.15
"$SOX" "$t/a.wav" "$t/b.wav" "$1" gain -6 reverb 20 50 30 gain -n -8
