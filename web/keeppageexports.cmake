# Leaves the page's WebAssembly only the exports page.js calls (the calculator's, marked in
# tessilorcore.cpp, its memory and its start), and with them only the code they reach: the
# runtime's own exports, made for a JavaScript loader the page does not have, go.
#   cmake -DWASM=core.wasm -DOBJDUMP=... -DMETADCE=... -DOPT=... -P keeppageexports.cmake
execute_process(COMMAND ${OBJDUMP} -x -j Export ${WASM} OUTPUT_VARIABLE listing
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "-> \"[^\"]+\"" exports "${listing}")
execute_process(COMMAND ${OBJDUMP} -x -j Import ${WASM} OUTPUT_VARIABLE listing
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "<- [^ \n]+" imports "${listing}")

set(kept)
set(nodes)
foreach(export ${exports})
    string(REGEX REPLACE "-> \"([^\"]+)\"" "\\1" name "${export}")
    list(APPEND nodes "{\"name\": \"export ${name}\", \"export\": \"${name}\"}")
    if(name MATCHES "^(tessilor_.*|memory|_initialize)$")
        list(APPEND kept "\"export ${name}\"")
    endif()
endforeach()
foreach(import ${imports})
    string(REGEX REPLACE "<- ([^.]+)\\.(.+)" "\\1;\\2" module_and_name "${import}")
    list(GET module_and_name 0 module)
    list(GET module_and_name 1 name)
    list(APPEND nodes "{\"name\": \"import ${name}\", \"import\": [\"${module}\", \"${name}\"]}")
endforeach()
list(JOIN kept ", " reached)
list(JOIN nodes ",\n" graph)
file(WRITE ${WASM}.graph.json
     "[{\"name\": \"page.js\", \"root\": true, \"reaches\": [${reached}]},\n${graph}]\n")
execute_process(COMMAND ${METADCE} --all-features --graph-file ${WASM}.graph.json ${WASM}
                        -o ${WASM} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${WASM}.graph.json)
execute_process(COMMAND ${OPT} --all-features -Oz ${WASM} -o ${WASM} COMMAND_ERROR_IS_FATAL ANY)
