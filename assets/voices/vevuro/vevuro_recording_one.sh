# The first lab tape of the forum's audio post: the project's first night.
set -e
source "$(dirname "$0")/lab_tape.bash"
lab_tape en+m4 150 40 \
"Recording one. Night shift, server hall three. The model finished its first full training run at two in the morning. \
It answers every question we ask. It answers some we have not asked yet. The director wants a name for it by Friday." "$1"
