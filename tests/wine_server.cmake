# Starts Wine's server, and the services it starts with the first program,
# to stay up for a whole test run.
#
#   cmake -D wine=PATH -D wineserver=PATH -P wine_server.cmake

cmake_minimum_required(VERSION 3.25)

# Both outlive the program that starts them. Given the output pipe of a test,
# they would keep it open, and CTest would wait for them to end.
function(run_quietly)
    execute_process(
        COMMAND ${ARGV}
        INPUT_FILE /dev/null
        OUTPUT_FILE /dev/null
        ERROR_FILE /dev/null
        RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "${ARGV} failed: ${status}")
    endif()
endfunction()

# A first program makes the prefix if it is not there yet. The server it
# starts, like one left by the listing of the tests, ends by itself within
# seconds, and while it is up it refuses a second one: it is let go.
run_quietly(${wine} cmd.exe /c exit)
run_quietly(${wineserver} --wait)
run_quietly(${wineserver} --persistent)
run_quietly(${wine} cmd.exe /c exit)
