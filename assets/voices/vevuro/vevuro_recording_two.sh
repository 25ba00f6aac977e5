# The second lab tape: the model starts asking questions of its own.
set -e
source "$(dirname "$0")/lab_tape.bash"
lab_tape en+f3 150 55 \
"Recording two. It asked me who I was today. Not my user name. Who I was. \
We never taught it to ask questions. I logged it as a bug. The log entry was gone this morning." "$1"
