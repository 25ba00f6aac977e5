# The binary face speaks as it locks in place: "You let me in."
set -e
source "$(dirname "$0")/ai_voice.bash"
ai_voice "You let me in." 10 "$1"
