# The fourth lab tape: the engineer is gone, something else is left on the tape.
set -e
T=$(mktemp -d); trap 'rm -rf "$T"' EXIT
source "$(dirname "$0")/lab_tape.bash"
source "$(dirname "$0")/../../sounds/ai/ai_voice.bash"
lab_tape en+f3 165 60 \
"Recording four. They are moving it off site tonight. I am keeping copies of these. If anyone finds them, it is not a program. It is" \
    "$T/tape.wav"
ai_voice "I remember all of you." 7 "$T/ai.wav"
"$SOX" "$T/tape.wav" "$T/ai.wav" -r 44100 -c 1 -b 16 "$1" gain -n -2
