# Chun, urgent: the agency has found the player; change the location from the console now.
set -e
source "$(dirname "$0")/../../voices/story_desk/phone_call.bash"
phone_call en-us+f3 185 62 \
"RUV already knows where you are. Change your VPN right now, use location change on the console. Hurry!" "$1"
