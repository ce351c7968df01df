# Takes the icon out of the exe, as Explorer does, and fails unless it holds
# the sizes Windows shows, 16, 24, 32, 48 and 256 px, square, the 256 px
# image stored as PNG (what Windows Vista and later read) and the small
# ones as bitmaps (what every Windows reads).
#
#   cmake -D wrestool=PATH -D program=PATH -D work_dir=DIR -P icon_sizes_check.cmake

cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE ${work_dir})
file(MAKE_DIRECTORY ${work_dir})
set(icon ${work_dir}/tempo_libero.ico)
execute_process(COMMAND ${wrestool} --extract --type=14 ${program} OUTPUT_FILE ${icon}
                RESULT_VARIABLE status)
file(SIZE ${icon} icon_size)
if(NOT status EQUAL 0 OR icon_size EQUAL 0)
    message(FATAL_ERROR "${wrestool} finds no icon in ${program}")
endif()

file(READ ${icon} bytes HEX)
# A little-endian number of count bytes at offset.
function(number offset count out_var)
    math(EXPR at "2 * ${offset}")
    set(value "")
    foreach(byte RANGE 1 ${count})
        string(SUBSTRING "${bytes}" ${at} 2 pair)
        set(value "${pair}${value}")
        math(EXPR at "${at} + 2")
    endforeach()
    math(EXPR value "0x${value}")
    set(${out_var} ${value} PARENT_SCOPE)
endfunction()

number(4 2 count)
set(images)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
    math(EXPR entry "6 + 16 * ${index}")
    number(${entry} 1 width)
    math(EXPR height_at "${entry} + 1")
    number(${height_at} 1 height)
    math(EXPR size_at "${entry} + 8")
    number(${size_at} 4 image_size)
    math(EXPR offset_at "${entry} + 12")
    number(${offset_at} 4 offset)
    # 0 stands for 256.
    if(width EQUAL 0)
        set(width 256)
    endif()
    if(height EQUAL 0)
        set(height 256)
    endif()
    math(EXPR signature_at "2 * ${offset}")
    string(SUBSTRING "${bytes}" ${signature_at} 8 signature)
    if(signature STREQUAL "89504e47")
        set(format png)
    elseif(signature STREQUAL "28000000")
        set(format bitmap)
    else()
        set(format "unknown(${signature})")
    endif()
    list(APPEND images "${width}x${height}:${format}")
    message(STATUS "${width} x ${height} px, ${format}, ${image_size} bytes")
endforeach()

list(SORT images COMPARE NATURAL)
set(expected 16x16:bitmap 24x24:bitmap 32x32:bitmap 48x48:bitmap 256x256:png)
if(NOT images STREQUAL expected)
    message(FATAL_ERROR "the icon of ${program} holds ${images} instead of ${expected}")
endif()
