# A defence tower blowing up: a burst of low noise with a falling rumble, 0.9 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$T/a.wav" synth 0.9 brownnoise fade 0.005 0.9 0.8 lowpass 900 overdrive 10 gain -n -4
"$SOX" -n -r 44100 -c 1 -b 16 "$T/b.wav" synth 0.9 sine 120-35 fade 0 0.9 0.7 gain -n -8
"$SOX" -m "$T/a.wav" "$T/b.wav" -r 44100 -c 1 -b 16 "$1" gain -n -3
