# Incoming call: two bursts of a dual-tone phone ring.
set -e
t=$(mktemp -d); trap 'rm -rf "$t"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$t/r.wav" synth 0.4 sine 440 sine 480 remix - tremolo 20 60 fade q 0.01 0.4 0.02
"$SOX" -n -r 44100 -c 1 -b 16 "$t/s.wav" trim 0 0.2
"$SOX" "$t/r.wav" "$t/s.wav" "$t/r.wav" "$1" gain -n -9
