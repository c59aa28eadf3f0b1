# The changelog's dates against GNU date, over the turns of the rule: the
# first two months (counted with the year before), leap days of a leap year,
# of a century that is one and of one that is not, and zero-padded fields.
# Usage: cmake -DSOURCE_DIR=... -P release_date_test.cmake
include(${SOURCE_DIR}/cmake/zz_release_date.cmake)
set(failures 0)
foreach(date 2026-12-16 2026-01-01 2026-02-28 2026-03-01 2024-02-29 2000-02-29 2000-03-01
             1900-02-28 1900-03-01 2023-08-09 2099-12-31 1970-01-01)
    zz_changelog_date(${date} ours)
    execute_process(COMMAND date -u -R -d "${date}" OUTPUT_VARIABLE expected
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    if(NOT ours STREQUAL expected)
        message(SEND_ERROR "${date}: '${ours}', date says '${expected}'")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()
if(failures)
    message(FATAL_ERROR "${failures} dates wrong")
endif()
