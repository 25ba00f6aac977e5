# Chun, relieved: the server was changed in time; the package is wanted now.
set -e
source "$(dirname "$0")/../../voices/story_desk/phone_call.bash"
phone_call en-us+f3 160 55 \
"That was close. You nearly lost everything. The server was changed just in time. Send me the package now." "$1"
