# A test of the libcxx preset's build alone, which sets
# TEMPO_LIBERO_REQUIRE_LIBCXX: that its C++ library is LLVM's libc++, as a
# Mac's is, and not the libstdc++ clang takes without -stdlib=libc++.
option(TEMPO_LIBERO_REQUIRE_LIBCXX "Test that the build is against LLVM's libc++ (the libcxx preset)" OFF)
if(TEMPO_LIBERO_REQUIRE_LIBCXX)
    add_executable(libcxx_check "${PROJECT_SOURCE_DIR}/tests/libcxx_check.cpp")
    target_link_libraries(libcxx_check PRIVATE tempo_libero_warnings)
    add_test(NAME libcxx.in_use COMMAND libcxx_check)
endif()
