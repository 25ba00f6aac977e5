# The AI's laugh: a slow, deep, broken "ha ha" that swells and tears, about five seconds.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
source "$(dirname "$0")/ai_voice.bash"
ai_voice "ha. ha. ha. haa ha ha ha. hahahaha. haaa." 7 "$T/laugh.wav"
len=$("$SOX" --i -D "$T/laugh.wav")
"$SOX" -n -r 44100 -c 1 -b 16 "$T/static.wav" synth "$len" whitenoise tremolo 11 95 bandpass 3000 1.5 gain -n -24
"$SOX" -m "$T/laugh.wav" "$T/static.wav" -r 44100 -c 1 -b 16 "$1" reverb 50 40 70 gain -n -1
