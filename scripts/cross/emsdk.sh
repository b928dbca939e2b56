# Sourced by the browser build's scripts: Debian's emscripten, presented as Qt expects it.
# Qt's build looks for an emsdk folder: $EMSDK/.emscripten naming the compiler's folder under
# it, and emcc there. Debian installs emcc on the PATH and its files elsewhere, so a folder of
# links stands in for the emsdk.
emsdk=${XDG_CACHE_HOME:-$HOME/.cache}/tessilor-cross/emsdk
if [ ! -x "$emsdk/emscripten/emcc" ]; then
    rm -rf "$emsdk"
    mkdir -p "$emsdk/emscripten"
    for file in /usr/share/emscripten/* /usr/share/emscripten/.emscripten; do
        ln -s "$file" "$emsdk/emscripten/"
    done
    for tool in emcc em++ emar emranlib; do
        ln -s "/usr/bin/$tool" "$emsdk/emscripten/$tool"
    done
    echo "EMSCRIPTEN_ROOT = '/emscripten'" >"$emsdk/.emscripten"
fi
export EMSDK=$emsdk
# emcc's JavaScript steps need Debian's own node modules, whichever node is on the PATH.
export NODE_PATH=/usr/share/nodejs
