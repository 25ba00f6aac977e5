# Shared by the contacts' voice recipes: speak a line and make it sound like a phone call
# (narrow band, squeezed, a little crackle and line hiss).
# phone_call VOICE WORDS_PER_MINUTE PITCH TEXT OUT
phone_call() {
    local voice=$1 speed=$2 pitch=$3 text=$4 out=$5 tmp
    tmp=$(mktemp -d)
    "$ESPEAK" -v "$voice" -s "$speed" -p "$pitch" -w "$tmp/raw.wav" "$text"
    "$SOX" "$tmp/raw.wav" -r 44100 -c 1 -b 16 "$tmp/voice.wav" \
        gain -6 highpass 320 lowpass 3300 compand 0.02,0.2 -60,-60,-30,-15,0,-6 overdrive 4 gain -n -3 pad 0.3 0.4
    local len
    len=$("$SOX" --i -D "$tmp/voice.wav")
    "$SOX" -n -r 44100 -c 1 -b 16 "$tmp/hiss.wav" synth "$len" pinknoise gain -n -42
    "$SOX" -m -v 1 "$tmp/voice.wav" -v 1 "$tmp/hiss.wav" -r 44100 -c 1 -b 16 "$out" gain -n -2
    rm -rf "$tmp"
}
