# The laugh played backwards under a rising wall of static, ending on a cut.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
source "$(dirname "$0")/ai_voice.bash"
ai_voice "ha ha ha ha. haaa. hahaha. ha." 9 "$T/laugh.wav"
"$SOX" "$T/laugh.wav" "$T/rev.wav" reverse reverb 70 50 100 reverse
len=$("$SOX" --i -D "$T/rev.wav")
"$SOX" -n -r 44100 -c 1 -b 16 "$T/swell.wav" synth "$len" brownnoise fade t "$len" 0 0 gain -n -14
"$SOX" -m "$T/rev.wav" "$T/swell.wav" -r 44100 -c 1 -b 16 "$1" gain -n -1
