# Donny offers job 6: a bank account's transactions.
set -e
source "$(dirname "$0")/phone_call.bash"
phone_call en-gb-scotland+m2 135 35 \
"Donny. Listen. Someone has been moving money through RA Vode and I want to know who. \
Get me the account's transactions. Their website should have a download button. Be quick." "$1"
