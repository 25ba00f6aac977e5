# Decrypt start-up: a rising sweep over a soft data hiss, 1.2 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$T/a.wav" synth 1.2 sine 220-880 gain -n -8
"$SOX" -n -r 44100 -c 1 -b 16 "$T/b.wav" synth 1.2 pinknoise highpass 3000 tremolo 18 60 gain -n -20
"$SOX" -m "$T/a.wav" "$T/b.wav" -r 44100 -c 1 -b 16 "$1" fade q 0.01 1.2 0.3 gain -n -4
