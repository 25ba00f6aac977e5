# A computer straining under the AI: a buzzing mains hum, a whining fan and crackle, 4 s.
# Loops through the countdown, so it starts and ends on the same hum.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$SOX" -n $R "$T/hum.wav" synth 4 square 50 square 100.5 gain -9 lowpass 700 overdrive 12 gain -n -10
"$SOX" -n $R "$T/fan.wav" synth 4 sine 1900 sine 2710 tremolo 6 40 gain -n -26
"$SOX" -n $R "$T/crackle.wav" synth 4 whitenoise gain -6 tremolo 29 100 highpass 2500 gain -n -24
"$SOX" -m "$T/hum.wav" "$T/fan.wav" "$T/crackle.wav" $R "$1" gain -n -6
