# New contact: two rising phone chimes, bright and short, with a little room.
set -e
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$t/a.wav" synth 0.14 sine 988 fade q 0.005 0.14 0.04
"$SOX" -n -r 44100 -c 1 -b 16 "$t/b.wav" synth 0.3 sine 1319 fade q 0.005 0.3 0.2
"$SOX" "$t/a.wav" "$t/b.wav" "$1" gain -6 reverb 25 50 40 gain -n -7
