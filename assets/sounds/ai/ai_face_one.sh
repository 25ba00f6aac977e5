# The binary face speaks as it locks in place: "I see you."
set -e
source "$(dirname "$0")/ai_voice.bash"
ai_voice "I see you." 8 "$1"
