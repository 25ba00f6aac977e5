# Chun before job 9: the agency's own server, and no time to waste once inside.
set -e
source "$(dirname "$0")/phone_call.bash"
phone_call en-us+f3 148 55 \
"Chun again. This is the big one. The agency's own server. Everything they have on us is in there. \
Get in, take the files, and send them to me. Once you open that archive, you will not have long. Move fast." "$1"
