# The machine giving way: grinding, crushed noise with a broken low motor under it, 3 s to loop
# without a seam.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$SOX" -n $R "$T/grind.wav" synth 3 brownnoise tremolo 23 90 overdrive 30 gain -6 lowpass 2500
"$SOX" -n $R "$T/motor.wav" synth 3 square 38 synth 3 sawtooth mix 41 tremolo 7 70 overdrive 15 gain -10
"$SOX" -n $R "$T/crack.wav" synth 3 whitenoise tremolo 3.7 100 gain -14 highpass 3000
"$SOX" -m "$T/grind.wav" "$T/motor.wav" "$T/crack.wav" $R "$1" gain -n -4
