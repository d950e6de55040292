/* A Windows program that ends with the exit code it was built with. */
#include <windows.h>

int main(void)
{
    /* Proves it ran under Windows (Wine): a native build would not have this call. */
    return GetCurrentProcessId() != 0 ? EXIT_CODE : 2;
}
