# Shared by the AI's voice recipes: speak a line low and slow, then tear it: pitch down, crushed,
# overdriven, with a buzzing ring and a metallic echo.
# ai_voice TEXT SEMITONES_DOWN OUT
ai_voice() {
    local text=$1 down=$2 out=$3 tmp
    tmp=$(mktemp -d)
    "$ESPEAK" -v en+m3 -s 120 -p 20 -w "$tmp/raw.wav" "$text"
    "$SOX" "$tmp/raw.wav" -r 44100 -c 1 -b 16 "$tmp/low.wav" gain -6 pitch "-$((down * 100))" overdrive 18 40 \
        highpass 90 lowpass 5200 gain -n -3
    local len
    len=$("$SOX" --i -D "$tmp/low.wav")
    "$SOX" -n -r 44100 -c 1 -b 16 "$tmp/buzz.wav" synth "$len" square 55 tremolo 31 80 gain -n -26
    "$SOX" -m "$tmp/low.wav" "$tmp/buzz.wav" -r 44100 -c 1 -b 16 "$out" \
        echo 0.8 0.7 45 0.4 90 0.25 pad 0.05 0.4 gain -n -1
    rm -rf "$tmp"
}
