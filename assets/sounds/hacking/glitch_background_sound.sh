# The terminal tearing: a low buzzing hum under crackling noise, swelling for a second.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
"$SOX" -n -r 44100 -c 1 -b 16 "$T/a.wav" synth 1.2 sawtooth 55 tremolo 13 70 overdrive 12 gain -n -8
"$SOX" -n -r 44100 -c 1 -b 16 "$T/b.wav" synth 1.2 whitenoise tremolo 29 100 bandpass 1800 0.9q gain -n -10
"$SOX" -m "$T/a.wav" "$T/b.wav" -r 44100 -c 1 -b 16 "$1" fade q 0.15 1.2 0.4 gain -n -4
