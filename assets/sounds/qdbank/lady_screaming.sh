# The maze's jump scare: a woman's shriek, high and cracking, over a screeching string, 2.4 s.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
R="-r 44100 -c 1 -b 16"
"$ESPEAK" -v en+f4 -s 80 -p 99 -w "$T/raw.wav" "aaaaaaaaaaaaaaaaaaaaah"
"$SOX" "$T/raw.wav" $R "$T/voice.wav" pitch 500 tempo 0.6 tremolo 6 30 overdrive 18 30 trim 0 2.4 pad 0 2.4 trim 0 2.4
"$SOX" -n $R "$T/string.wav" synth 2.4 sawtooth 1200-1700 synth 2.4 sine amod 7 tremolo 9 40 gain -n -10
"$SOX" -m "$T/voice.wav" "$T/string.wav" $R "$1" fade q 0.003 2.4 0.6 gain -n -0.5
