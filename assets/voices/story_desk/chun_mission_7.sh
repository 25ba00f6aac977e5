# Chun passes on the anonymous job 7: the agent record goes up to the agency's page unchanged.
set -e
source "$(dirname "$0")/phone_call.bash"
phone_call en-us+f3 148 55 \
"It's Chun. This one came from someone who will not give a name. They sent you a file, an agent record. \
Do not change a single letter of it, or you will never get the certificate. Upload it to the RUV website." "$1"
