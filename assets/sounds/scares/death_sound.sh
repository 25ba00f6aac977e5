# Under the crash text, one loop: a failing machine's drone, stuttering data clicks and a hum, 4 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$SOX" -n $R "$T/drone.wav" synth 4 sawtooth 41 synth 4 sine mix 41.5 lowpass 300 tremolo 0.5 40
"$SOX" -n $R "$T/clicks.wav" synth 4 whitenoise tremolo 13 100 highpass 3000 gain -22
"$SOX" -n $R "$T/hum.wav" synth 4 sine 120 gain -18
"$SOX" -m "$T/drone.wav" "$T/clicks.wav" "$T/hum.wav" $R "$1" gain -n -6
