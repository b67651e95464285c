// An SSE instruction, which an i686 such as a Pentium Pro or Pentium II lacks; a Pentium III has it.
	.text
	.globl	main
	.type	main, @function
main:
	xorps	%xmm0, %xmm0
	xorl	%eax, %eax
	ret
	.section .note.GNU-stack, "", @progbits
