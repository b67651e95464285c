/* The floor: what starting a static program at all costs. */
int main(void) { return 0; }
