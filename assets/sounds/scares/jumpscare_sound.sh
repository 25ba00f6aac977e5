# The skull: a hit of noise and a screeching saw tearing upwards, driven hard. Loud on purpose, 1.2 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$SOX" -n $R "$T/hit.wav" synth 1.2 whitenoise fade q 0.002 1.2 0.9 lowpass 6000
"$SOX" -n $R "$T/screech.wav" synth 1.2 sawtooth 300-2400 synth 1.2 square mix 317-2480 tremolo 31 60
"$SOX" -m "$T/hit.wav" "$T/screech.wav" $R "$1" overdrive 25 fade q 0.002 1.2 0.3 gain -n -1
