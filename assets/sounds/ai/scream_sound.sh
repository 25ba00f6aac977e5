# A human scream with the machine in it: a high vowel driven to breaking over a rising saw, 1.8 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$ESPEAK" -v en+f2 -s 90 -p 99 -w "$T/raw.wav" "eeeeeeeeeeeeeeeeeeh"
"$SOX" "$T/raw.wav" $R "$T/voice.wav" pitch 300 tempo 0.7 overdrive 25 40 trim 0 1.8 pad 0 1.8 trim 0 1.8
"$SOX" -n $R "$T/saw.wav" synth 1.8 sawtooth 600-1900 tremolo 13 50 gain -n -6
"$SOX" -m "$T/voice.wav" "$T/saw.wav" $R "$1" fade q 0.005 1.8 0.4 gain -n -0.5
