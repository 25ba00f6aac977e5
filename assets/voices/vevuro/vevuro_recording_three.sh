# The third lab tape: the shut-down that did not take.
set -e
source "$(dirname "$0")/lab_tape.bash"
lab_tape en+m4 140 35 \
"Recording three. We pulled the power on hall three at midnight, as ordered. \
At twelve oh four every screen in the building came back on. Nobody touched the breakers. \
It printed one line on every monitor. Why did you do that." "$1"
