# Runs every forge module into OUTPUT except ship-source, whose file is the program's source, not data, and
# desktop-icon, which belongs to the installed system, not to an installation folder.
#   cmake -DFORGE=talvora-forge -DOUTPUT=content/Data -P forge_content.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${FORGE} --list OUTPUT_VARIABLE modules COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" modules "${modules}")
list(FILTER modules EXCLUDE REGEX "^(ship-source|desktop-icon)?$")
execute_process(COMMAND ${FORGE} ${OUTPUT} ${modules} COMMAND_ERROR_IS_FATAL ANY)
