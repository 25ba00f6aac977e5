# The AI sitting in the machine, looped under everything: a broken electrical hum with static
# flutter, 4 s, seamless at the loop point.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$SOX" -n $R "$T/hum.wav" synth 4 square 50 synth 4 sine mix 100 tremolo 6 40 lowpass 900 gain -n -14
"$SOX" -n $R "$T/static.wav" synth 4 whitenoise tremolo 17 95 bandpass 2400 1.2q gain -n -20
"$SOX" -m "$T/hum.wav" "$T/static.wav" $R "$1" gain -n -8
