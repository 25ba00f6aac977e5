# The binary face speaks as it locks in place: "There is nowhere to hide."
set -e
source "$(dirname "$0")/ai_voice.bash"
ai_voice "There is nowhere to hide." 9 "$1"
