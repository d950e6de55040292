# The start of each table check of tools/bench.d/lib.sh (check_*.sh): the helpers under test, a
# scratch folder that goes at the exit, and the verdict that each case may set to 1. Sourced.
set -uo pipefail
. "$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/lib.sh"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
