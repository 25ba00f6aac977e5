# The last scare speaks: "Hello, world." in a machine voice dragged down and torn, then a burst.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$ESPEAK" -v en+m3 -s 95 -p 20 -w "$T/raw.wav" "Hello, world."
"$SOX" "$T/raw.wav" $R "$T/voice.wav" pitch -900 overdrive 30 echo 0.8 0.7 40 0.5 gain -n -3
"$SOX" -n $R "$T/burst.wav" synth 0.8 whitenoise synth 0.8 sawtooth amod 60 overdrive 20 fade q 0.01 0.8 0.4 gain -6
"$SOX" "$T/voice.wav" "$T/burst.wav" $R "$1" gain -n -2
