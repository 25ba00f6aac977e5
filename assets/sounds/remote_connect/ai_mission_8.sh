# The AI answers the server change: a slow, torn threat with a rising static swell, about six seconds.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
source "$(dirname "$0")/../ai/ai_voice.bash"
ai_voice "I see you. You cannot move what I already hold. Fifty seconds." 6 "$T/voice.wav"
len=$("$SOX" --i -D "$T/voice.wav")
"$SOX" -n -r 44100 -c 1 -b 16 "$T/static.wav" synth "$len" whitenoise bandpass 1800 2 tremolo 17 90 fade t "$len" 0 0 gain -n -22
"$SOX" -m "$T/voice.wav" "$T/static.wav" -r 44100 -c 1 -b 16 "$1" reverb 40 50 60 gain -n -1
