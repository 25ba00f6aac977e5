# Chun at the archive: found by the agency, holding the server open for a last minute.
set -e
source "$(dirname "$0")/../story_desk/phone_call.bash"
phone_call en-us+f3 165 55 \
"They found me. The RUV is in my system. I will keep the server up while you download the archive, \
but hurry. You have about a minute, then they cut everything." "$1"
