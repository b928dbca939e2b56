# Sourced by the web page's build scripts: emcc's JavaScript steps need Debian's own node
# modules, whichever node is on the PATH.
export NODE_PATH=/usr/share/nodejs
