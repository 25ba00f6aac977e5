# Each surge of the bank's glitch: a burst of torn static with a stuttering buzz, 0.6 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$SOX" -n $R "$T/static.wav" synth 0.6 whitenoise tremolo 41 100 overdrive 20 bandpass 1800 3 gain -4
"$SOX" -n $R "$T/buzz.wav" synth 0.6 square 90 tremolo 12 100 gain -10
"$SOX" -m "$T/static.wav" "$T/buzz.wav" $R "$1" fade q 0.003 0.6 0.25 gain -n -3
