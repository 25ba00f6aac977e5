# Shared by the forum's recordings: a line spoken into an old lab recorder, band-limited, with
# tape hiss, a slow wobble and the clunk of the record button at both ends.
# lab_tape VOICE WORDS_PER_MINUTE PITCH TEXT OUT
lab_tape() {
    local voice=$1 speed=$2 pitch=$3 text=$4 out=$5 tmp len
    tmp=$(mktemp -d)
    "$ESPEAK" -v "$voice" -s "$speed" -p "$pitch" -w "$tmp/raw.wav" "$text"
    "$SOX" "$tmp/raw.wav" -r 44100 -c 1 -b 16 "$tmp/voice.wav" \
        gain -6 highpass 260 lowpass 3800 tremolo 0.7 8 overdrive 3 gain -n -4 pad 0.6 0.8
    len=$("$SOX" --i -D "$tmp/voice.wav")
    "$SOX" -n -r 44100 -c 1 -b 16 "$tmp/hiss.wav" synth "$len" brownnoise synth "$len" pinknoise mix gain -n -30
    "$SOX" -n -r 44100 -c 1 -b 16 "$tmp/clunk.wav" synth 0.06 brownnoise lowpass 600 fade 0 0.06 0.05 gain -n -8
    "$SOX" -m "$tmp/voice.wav" "$tmp/hiss.wav" -r 44100 -c 1 -b 16 "$tmp/body.wav"
    "$SOX" "$tmp/clunk.wav" "$tmp/body.wav" "$tmp/clunk.wav" -r 44100 -c 1 -b 16 "$out" gain -n -2
    rm -rf "$tmp"
}
