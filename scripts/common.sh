# Shared by play.sh and test.sh: installs what is missing and builds into build/.
# Sourced, not run.

BUILD_PACKAGES=(
    build-essential cmake pkg-config
    liballegro5-dev liballegro-acodec5-dev liballegro-audio5-dev liballegro-image5-dev
    liballegro-dialog5-dev liballegro-ttf5-dev libx11-dev libvorbis-dev libpng-dev fonts-dejavu-core libgtest-dev
)
# The package test builds the .debs (dpkg-dev, file) and checks them with lintian, their desktop
# entry, their AppStream metainfo (appstream) and their man page (mandoc); the layout of the
# sources is checked with clang-format and clang-tidy (whose package brings run-clang-tidy); the
# window's close is asked for through a window manager (openbox, wmctrl).
TEST_PACKAGES=(xvfb xdotool imagemagick x11-utils dpkg-dev file desktop-file-utils lintian appstream mandoc
    clang-format clang-tidy openbox wmctrl)

# Installs the given Debian packages that are not installed yet; does nothing when all are.
ensure_packages() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$pkg")
        fi
    done
    if [ ${#missing[@]} -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=""
    if [ "$(id -u)" -ne 0 ]; then
        sudo="sudo"
    fi
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

# Configures and builds the tree into the given folder (default build/).
build_game() {
    local dir="${1:-build}"
    shift || true
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" -j "$(nproc)"
}

# Starts an Xvfb (its screen $2, by default 1024 x 768, 24 bits) on the first free display number from
# OUTPOST_FIRST_DISPLAY (default 90) on; sets XVFB_PID and exports DISPLAY. $1: a folder for its
# files. Other test runs may be choosing at the same moment, so a number is not judged free by
# its lock file: Xvfb claims it itself and says on its -displayfd descriptor when it listens; one
# that finds the number taken ends instead, and the next number is tried.
start_xvfb() {
    local folder="$1" screen="${2:-1024x768x24}" number=${OUTPOST_FIRST_DISPLAY:-90} last ready
    last=$((number + 100))
    while [ "$number" -le "$last" ]; do
        ready="$folder/ready-$number"
        : > "$ready"
        Xvfb ":$number" -screen 0 "$screen" -nolisten tcp -displayfd 3 3> "$ready" \
            > "$folder/xvfb-$number.log" 2>&1 &
        XVFB_PID=$!
        for _ in $(seq 1 400); do
            if [ -s "$ready" ]; then
                export DISPLAY=":$number"
                return 0
            fi
            kill -0 "$XVFB_PID" 2>/dev/null || break
            sleep 0.05
        done
        # Ended (the number is taken), or neither listening nor ended within 20 s.
        kill "$XVFB_PID" 2>/dev/null || true
        wait "$XVFB_PID" 2>/dev/null || true
        XVFB_PID=""
        number=$((number + 1))
    done
    echo "no free X display from :${OUTPOST_FIRST_DISPLAY:-90} to :$last" >&2
    return 1
}
