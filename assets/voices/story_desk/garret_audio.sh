# Garret offers job 2: a webmail account whose password he wants.
set -e
source "$(dirname "$0")/phone_call.bash"
phone_call en-gb+m3 140 40 \
"Garret here. Chun says you are good. There is a mail account on Dorudaz I need to read. \
I will send you the address. Find me the password, and do not leave a trace." "$1"
