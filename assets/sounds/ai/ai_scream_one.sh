# The face bursts out: a loud, torn scream. Noise and saws sweeping up over a screamed vowel,
# driven hard and ending in a howl. Loud on purpose, 2.4 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$ESPEAK" -v en+f4 -s 80 -p 99 -w "$T/raw.wav" "aaaaaaaaaaaaaaaaaaaaah"
"$SOX" "$T/raw.wav" $R "$T/voice.wav" pitch -400 tempo 0.6 overdrive 30 50 trim 0 2.4 pad 0 2.4 trim 0 2.4
"$SOX" -n $R "$T/saw.wav" synth 2.4 sawtooth 300-1400 sawtooth 317-1310 tremolo 17 60 overdrive 25
"$SOX" -n $R "$T/noise.wav" synth 2.4 whitenoise bandpass 2500 0.8 tremolo 41 70
"$SOX" -m -v 0.5 "$T/voice.wav" -v 0.4 "$T/saw.wav" -v 0.35 "$T/noise.wav" $R "$1" \
    fade q 0.005 2.4 0.5 compand 0.001,0.1 -60,-60,-20,-3,0,-1 gain -n -0.3
