// The libcxx preset's build is against LLVM's libc++: clang without
// -stdlib=libc++ takes libstdc++, and every other test passes with it too.
#include <cstdio>
#include <version>

int main()
{
#ifdef _LIBCPP_VERSION
    std::printf("built against libc++ %d\n", _LIBCPP_VERSION);
    return 0;
#else
    std::puts("built against another C++ library than LLVM's libc++");
    return 1;
#endif
}
