// An entry point that returns at once with status 0.
int main(){}
