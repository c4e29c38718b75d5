# Shared by play.sh and test.sh: installs what is missing and builds into build/.
# Sourced, not run.

BUILD_PACKAGES=(
    build-essential cmake pkg-config
    liballegro5-dev liballegro-acodec5-dev liballegro-audio5-dev liballegro-image5-dev
    liballegro-dialog5-dev liballegro-ttf5-dev libvorbis-dev libpng-dev fonts-dejavu-core libgtest-dev
)
# The package test builds a .deb (dpkg-dev, file) and checks its desktop entry.
TEST_PACKAGES=(xvfb xdotool imagemagick x11-utils dpkg-dev file desktop-file-utils)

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
