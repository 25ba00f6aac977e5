# Decrypt failed: a falling distorted tone chopped into static, 1.4 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$T/a.wav" synth 1.4 sawtooth 440-60 overdrive 18 gain -n -8
"$SOX" -n -r 44100 -c 1 -b 16 "$T/b.wav" synth 1.4 whitenoise tremolo 11 100 lowpass 2500 gain -n -16
"$SOX" -m "$T/a.wav" "$T/b.wav" -r 44100 -c 1 -b 16 "$1" fade q 0.005 1.4 0.4 gain -n -4
