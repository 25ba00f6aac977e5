# The red virus dying: a falling distorted whine into static, 0.8 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$T/a.wav" synth 0.8 sawtooth 900-60 overdrive 16 fade 0 0.8 0.4 gain -n -6
"$SOX" -n -r 44100 -c 1 -b 16 "$T/b.wav" synth 0.8 whitenoise tremolo 17 100 lowpass 3000 fade 0 0.8 0.5 gain -n -16
"$SOX" -m "$T/a.wav" "$T/b.wav" -r 44100 -c 1 -b 16 "$1" gain -n -4
