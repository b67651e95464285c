/* Read before every source of a build against musl (x86_64-linux-musl.cmake). libstdc++'s
   headers, made for glibc, ask which glibc they have; musl is none. */
#define __GLIBC_PREREQ(major, minor) 0
