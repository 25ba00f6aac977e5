# The black screen's face screams: deeper than the burst, a descending howl with a choked edge.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$ESPEAK" -v en+m7 -s 70 -p 90 -w "$T/raw.wav" "gaaaaaaaaaaaaaaaaaaaaah"
"$SOX" "$T/raw.wav" $R "$T/voice.wav" pitch -700 tempo 0.7 overdrive 35 60 trim 0 3 pad 0 3 trim 0 3
"$SOX" -n $R "$T/saw.wav" synth 3 sawtooth 900-160 square 611-123 tremolo 9 70 overdrive 20
"$SOX" -n $R "$T/noise.wav" synth 3 pinknoise bandpass 1500 1 tremolo 23 80
"$SOX" -m -v 0.5 "$T/voice.wav" -v 0.4 "$T/saw.wav" -v 0.3 "$T/noise.wav" $R "$1" \
    reverb 40 30 60 fade q 0.005 3 0.8 compand 0.001,0.1 -60,-60,-20,-3,0,-1 gain -n -0.5
