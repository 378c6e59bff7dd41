# Every project target links this, so a warning anywhere is a warning everywhere.
add_library(albrivo_warnings INTERFACE)
target_compile_options(albrivo_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual
    -Wimplicit-fallthrough -Wold-style-cast)
option(ALBRIVO_WERROR "Treat warnings as errors" OFF)
if(ALBRIVO_WERROR)
    target_compile_options(albrivo_warnings INTERFACE -Werror)
endif()
